// A traffic-light controller: a small Moore machine with a timer.
module traffic_light (
  input  logic       clk,
  input  logic       rst_n,
  input  logic       car_waiting,
  output logic [2:0] lights  // {red, yellow, green}
);
  typedef enum logic [1:0] {RED, GREEN, YELLOW} state_t;

  state_t     state, next_state;
  logic [3:0] timer;

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      state <= RED;
      timer <= '0;
    end else begin
      state <= next_state;
      timer <= (state != next_state) ? 4'd0 : timer + 4'd1;
    end
  end

  always_comb begin
    next_state = state;
    case (state)
      RED:    if (timer == 4'd9 && car_waiting) next_state = GREEN;
      GREEN:  if (timer == 4'd7) next_state = YELLOW;
      YELLOW: if (timer == 4'd2) next_state = RED;
      default: next_state = RED;
    endcase
  end

  always_comb begin
    unique case (state)
      RED:     lights = 3'b100;
      YELLOW:  lights = 3'b010;
      GREEN:   lights = 3'b001;
      default: lights = 3'b100;
    endcase
  end
endmodule
